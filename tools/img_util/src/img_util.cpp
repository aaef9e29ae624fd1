/*
 * Drives one invocation of the tool. run() installs the signal handlers, lets parseOptions()
 * either answer the call itself or collect the command's words in m_arguments, then creates the
 * command and turns its bool into exit status 0 or 1. runGuarded() stands outside the class and
 * turns an escaping exception into status 1 after a cleanup.
 */
#include "img_util.h"

#include <cstdio>
#include <iostream>

#include "interrupt_cleanup.h"
#include "options.h"
#include "string_utils.h"

const char* const kImgUtilHelpText =
    "\n"
    "Options:\n"
    "        -?/--help       Show this help\n"
    "        -v/--version    Display tool version\n"
    "\n"
    "Command:\n"
    "-- gen_image <fw0_path[,fw1_path]> <output_file_path> <fw0_offset[,fw1_offset]> "
    "<fw0_load_addr[,fw1_load_addr]>, <fw0_entry[,fw1_entry]> [hdr_offset]\n"
    "-- gen_exip_image <boot_image_path> <exip_boot_image_path> <xpi_mem_base_addr> <kek> [start,length]\n"
    "-- create_image <json descriptor file >\n"
    "\n"
    "\n"
    "Examples:\n"
    "   ./kvn_img_util -- gen_image demo.bin boot_demo_xip.bin 0x2000 0x80003000 0x80003000 0\n"
    "   ./kvn_img_util -- gen_image demo.bin boot_demo_ilm.bin 0x90 0 0 0\n"
    "   ./kvn_img_util -- gen_exip_image boot_demo_xip.bin exip_boot_demo_xip.bin 0x80000000 "
    "a3f09c1e5b7d2846e1c0b9f8d7a65432 [0x80003000,0x40000]\n"
    "   ./kvn_img_util -- create_image xpi0_xip.json\n";

namespace {
// parseOptions() compares the character before the bar with the result of nextOption(), so the two
// change together. The array is passed without a length; nullptr closes it.
const char* const kOptionSpecs[] = {"?|help", "v|version", nullptr};
const char* const kPositionals = "-- command <args...>";
}  // namespace

// A body that returns normally skips the cleanup and the flush below; only the two handlers fall
// through to them. The second handler takes whatever is thrown that does not derive from
// std::exception.
int runGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::printf("Unexpected failure: %s\n", oneLine(e.what()).c_str());
    } catch (...) {
        std::fflush(stdout);
        std::printf("Unexpected failure\n");
    }
    // Destructors have run during unwinding; this catches what they missed.
    InterruptCleanup::removeAll();
    std::fflush(stdout);
    return 1;
}

ImgUtil::ImgUtil(int argc, char** argv) : m_argc(argc), m_argv(argv) {}

ImgUtil::~ImgUtil() = default;

int ImgUtil::parseOptions() {
    Options options(m_argc > 0 ? m_argv[0] : kToolName, kOptionSpecs);
    if (m_argc <= 1) {
        options.usage(std::cout, kPositionals);
        std::cout << kImgUtilHelpText << std::flush;
        return 0;
    }
    // The iterator starts behind the program name, so its index is one lower than that of m_argv;
    // the copy loop below adds 1 to make up for it.
    OptArgvIter iter(m_argc - 1, m_argv + 1);
    const char* value = nullptr;
    // Only the first option counts; the program exits after it.
    const int option = options.nextOption(iter, value);
    if (option == Options::EEndOptions) {
        m_arguments.clear();
        for (int i = iter.index() + 1; i < m_argc; ++i) m_arguments.emplace_back(m_argv[i]);
        return -1;
    }
    // Whatever option was found, the result is 0, so run() ends without looking for a command.
    if (option == '?') {
        options.usage(std::cout, kPositionals);
        std::cout << kImgUtilHelpText << std::flush;
    } else if (option == 'v') {
        std::cout << kToolName << " " << kVersion << std::endl;
    }
    return 0;
}

int ImgUtil::run() {
    // Comes before any command exists, so temporary files a command registers are covered from the
    // start.
    InterruptCleanup::installHandlers();
    if (parseOptions() == 0) return 0;
    // Reached when nothing follows the options. The early return also keeps m_arguments[0] valid
    // for the error message below.
    if (m_arguments.empty()) {
        std::cout << "No valid command was detected!\r" << std::endl;
        return 0;
    }
    std::unique_ptr<Command> command = createCommand(m_arguments);
    if (command) {
        const bool ok = command->run();
        std::fflush(stdout);
        return ok ? 0 : 1;
    }
    std::string message = "Error: invalid command or arguments '" + oneLine(m_arguments[0]);
    for (size_t i = 1; i < m_arguments.size(); ++i) message += " " + oneLine(m_arguments[i]);
    message += "'\n";
    // stdout is buffered and stderr is not, so without this flush the error could appear ahead of
    // earlier output.
    std::fflush(stdout);
    std::fputs(message.c_str(), stderr);
    return 1;
}
