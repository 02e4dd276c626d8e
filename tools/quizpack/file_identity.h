// Whether an output would land on one of a command's inputs: two paths are the
// same file when the volume and the file index that Windows gives for them are
// the same, however the paths are written (another case, a short 8.3 name, a
// relative path, a link). A file that does not exist yet is no input.
#pragma once

#include <string>
#include <vector>

// The first of inputs that output is the same file as; empty when none is.
std::string sameFileAmong(const std::string& output, const std::vector<std::string>& inputs);

// "OUTPUT: refused, it is the same file as the INPUT_ROLE INPUT: nothing was
// written", or empty when output is none of the inputs.
std::string outputOverInput(const std::string& output, const std::vector<std::string>& inputs,
                            const char* inputRole);
