#pragma once
// File and folder helpers.

#include <string>

bool FileExists(const std::string &path);
bool IsDirectory(const std::string &path);
// Deletes a folder with everything in it. Symbolic links inside are removed,
// never followed. True when the folder is gone.
bool DeleteFolderTree(const std::string &folder);
// Creates a folder and its parents (existing ones are fine).
bool MakeFolders(const std::string &folder, unsigned mode = 0755);
// Copies a file, replacing the target.
bool CopyFileReplacing(const std::string &from, const std::string &to);
bool ReadWholeFile(const std::string &path, std::string &content);
bool WriteWholeFile(const std::string &path, const std::string &content);
