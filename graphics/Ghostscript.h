#pragma once
// Rasterising one picture file with the Ghostscript program.

#include <string>

// The program to start: the environment value KAVI_GS when set, else the
// setting "Ghostscript" of the program's settings key, else "gs" from $PATH.
std::string GhostscriptProgram();

// File extension of the images a Ghostscript output device writes.
const char *ImageExtensionForDevice(const std::string &device);

// Runs `program` (safe mode, batch, quiet) on `psPath` writing `imagePath`
// with `device`, from an argument vector. True when the program ran to its
// end; its exit code is not looked at, so the caller checks that the image
// file exists. A run longer than `timeoutSeconds` is ended and counts as failed.
bool RunGhostscript(const std::string &program, const std::string &device, const std::string &imagePath,
                    const std::string &psPath, int timeoutSeconds = 120);
