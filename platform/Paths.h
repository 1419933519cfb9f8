#pragma once
// Where the program and its data files are.

#include <string>

// Folder of the running executable, without a trailing separator.
std::string ProgramFolder();
// A data file of the program: beside the executable, else in the install's data folder.
// Returns the path found, or the path beside the executable when neither exists.
std::string FindDataFile(const std::string &name);
// Folder part of a path (before the last "/"), and the name after it.
std::string FolderOf(const std::string &path);
std::string FileNameOf(const std::string &path);
// File name without its folder and without the text from its last dot on.
std::string BaseNameOf(const std::string &path);
