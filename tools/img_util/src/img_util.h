// Front end of the boot-image builder: options, help, usage, version and the
// dispatch of one command. The exit status is 0, or 1 when the command is
// unknown or fails.
#ifndef KVN_IMG_IMG_UTIL_H
#define KVN_IMG_IMG_UTIL_H

#include <functional>
#include <memory>

#include "command.h"

class ImgUtil {
public:
    ImgUtil(int argc, char** argv);
    virtual ~ImgUtil();

    // Exit status of the program: 0 or 1.
    int run();
    // -1 when a command is to run (arguments() is filled), 0 when the
    // program is to exit with status 0.
    int parseOptions();
    // A new, initialised command for the name in arguments[0], or null.
    static std::unique_ptr<Command> createCommand(const ArgumentList& arguments);

    const ArgumentList& arguments() const { return m_arguments; }

    static constexpr const char* kToolName = "kvn_img_util";
    static constexpr const char* kVersion = "1.5.0";

private:
    int m_argc;
    char** m_argv;
    ArgumentList m_arguments;
};

// Runs `body` and returns its result; an exception that escapes it prints a
// message, removes the named temporary files and folders and gives 1.
int runGuarded(const std::function<int()>& body);

// The help text printed after the usage line.
extern const char* const kImgUtilHelpText;

#endif  // KVN_IMG_IMG_UTIL_H
