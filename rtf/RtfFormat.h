#pragma once
// printf-style formatting into a string, for the RTF writers' format strings.

#include <string>

std::string Format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Replaces every occurrence, left to right, never rescanning inserted text.
void ReplaceAll(std::string &s, const std::string &from, const std::string &to);
// Without leading and trailing white space.
std::string Trim(const std::string &s);
