#pragma once
// Each process gets a private work folder ("tmpd") so that two conversions
// running at the same time never delete each other's files.

#include <string>

// The work folder of this process: "$TMPDIR/kavi-pdf2word-<uid>/<pid>/tmpd".
// The parent folders are created (mode 0700); the "tmpd" folder itself is not.
std::string ProcessWorkFolder();
// Removes the work folders of earlier processes that have ended.
void RemoveStaleWorkFolders();
