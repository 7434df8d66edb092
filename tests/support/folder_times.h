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

// The same holds while the picker is open: a folder on the way that another
// program changes and lists meanwhile (build\testwork, which every test
// program writes into, or /tmp) makes the selection fail now and then. So a
// picker test gets an empty folder C:\tavix-pickers\NAME\ on the prefix's
// own drive, whose folders only picker tests touch; every program with
// pickers runs in a prefix of its own (tests/fresh_prefix.sh), so no other
// program touches that drive.
std::wstring FreshPickerFolder(const std::wstring& name);
