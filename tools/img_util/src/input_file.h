// Inputs whose size the builder needs. Only a regular file (after links are
// followed) has a size worth trusting: a folder reads as an error or as an
// absurd length, a pipe or a device as an endless stream.
#ifndef KVN_IMG_INPUT_FILE_H
#define KVN_IMG_INPUT_FILE_H

#include <cstdint>
#include <string>

// Message of a refused input: "<path> is not a regular file".
void printNotRegularFile(const std::string &path);

// True when the path names something that exists and is not a regular file
// (a folder, a pipe, a device, a link that ends in one of these). A missing
// path is left to the reader, which reports it in its own words.
bool existsButNotRegular(const std::string &path);

// Outcome of openRegularFile.
enum class EInputOpen {
    Opened,
    CannotOpen,  // nothing printed: the caller names the failure in its own words
    NotRegular,  // "<path> is not a regular file" printed
};

// Opens a regular file for reading, returning its descriptor in fd and, when
// size is not null, its size. The open does not wait, so a FIFO put in the
// file's place cannot hold it; what was opened is refused as soon as its kind
// is known, and only then is anything read.
EInputOpen openRegularFile(const std::string &path, int *fd, uint64_t *size);

// True when the path names an existing folder (links followed).
bool isFolder(const std::string &path);

#endif  // KVN_IMG_INPUT_FILE_H
