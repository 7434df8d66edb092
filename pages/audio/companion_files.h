// The small files the audio page leaves in its folder for the folder's
// owner: the dummy-audio script, the section-title ini and the zip script.
#pragma once
#include <string>

// Each writes into folder (ending with a backslash); false when the file
// could not be created.
bool WriteDummyAudioScript(const std::wstring& folder);  // _createDummyAudios.cmd, ASCII
bool WriteTrackTitleIni(const std::wstring& folder);     // _tracktitle.ini, only when missing
bool WriteZipScript(const std::wstring& folder);         // _zipme.cmd, ASCII
