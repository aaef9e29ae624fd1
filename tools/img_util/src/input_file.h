// Inputs whose size the builder needs. Only a regular file (after links are
// followed) has a size worth trusting: a folder reads as an error or as an
// absurd length, a pipe or a device as an endless stream.
#ifndef KVN_IMG_INPUT_FILE_H
#define KVN_IMG_INPUT_FILE_H

#include <string>

// Message of a refused input: "<path> is not a regular file".
void printNotRegularFile(const std::string &path);

// True when the path names something that exists and is not a regular file
// (a folder, a pipe, a device, a link that ends in one of these). A missing
// path is left to the reader, which reports it in its own words.
bool existsButNotRegular(const std::string &path);

// True when the path names an existing folder (links followed).
bool isFolder(const std::string &path);

#endif  // KVN_IMG_INPUT_FILE_H
