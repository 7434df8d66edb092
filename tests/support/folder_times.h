// Folder pickers under Wine: the shell's items for folders carry the last
// access time, and BFFM_SETSELECTION finds a folder by comparing items byte
// for byte. On a relatime mount, the first listing of a folder changed since
// it was last read moves that time, so a folder that a build or a test has
// just changed (or one of its parents) differs between the picker's parse of
// the path and its tree, and the selection is silently not made. Listing
// every folder on the way once before the picker opens settles those times.
// (Windows keeps no such access times by default; the program needs nothing.)
#pragma once
#include <string>

void ListEveryFolderOnTheWay(const std::wstring& path);
