// Base of the builder's commands. The program creates exactly one command
// from the first non-option argument, initialises it and runs it once.
#ifndef KVN_IMG_COMMAND_H
#define KVN_IMG_COMMAND_H

#include <cstddef>
#include <string>
#include <vector>

// The command name followed by its arguments.
using ArgumentList = std::vector<std::string>;

class Command {
public:
    explicit Command(ArgumentList arguments);
    // True on success.
    virtual bool run();
    virtual ~Command();
    // Resets the command's state; false refuses the command. Arguments are
    // checked in run(), not here.
    virtual bool init();
    // Copy of the argument at index (0 is the command name); empty when the
    // index is out of range.
    virtual std::string argument(size_t index) const;
    virtual std::string name() const;
    // Number of arguments including the command name.
    virtual size_t argumentCount() const;

protected:
    ArgumentList m_arguments;
};

#endif  // KVN_IMG_COMMAND_H
