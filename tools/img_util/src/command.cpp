#include "command.h"

#include <memory>
#include <utility>

#include "bin2hex.h"
#include "create_image.h"
#include "gen_boot_image.h"
#include "gen_exip_image.h"
#include "img_util.h"

Command::Command(ArgumentList arguments) : m_arguments(std::move(arguments)) {}

Command::~Command() = default;

bool Command::run() { return true; }

bool Command::init() { return true; }

std::string Command::argument(size_t index) const {
    return index < m_arguments.size() ? m_arguments[index] : std::string();
}

std::string Command::name() const { return argument(0); }

size_t Command::argumentCount() const { return m_arguments.size(); }

namespace {

using CommandMaker = std::unique_ptr<Command> (*)(const ArgumentList&);

template <class T>
std::unique_ptr<Command> makeCommand(const ArgumentList& arguments) {
    return std::make_unique<T>(arguments);
}

struct CommandEntry {
    const char* name;
    CommandMaker make;  // null while the command is not part of the program
};

// The command words, matched exactly and in this order. A command class is
// added by including its header above and naming its maker here.
const CommandEntry kCommands[] = {
    {"gen_image", &makeCommand<GenBootImage>},
    {"bin2hex", &makeCommand<Bin2Hex>},
    {"gen_exip_image", &makeCommand<GenExipImage>},
    {"create_image", &makeCommand<CreateImage>},
};

}  // namespace

std::unique_ptr<Command> ImgUtil::createCommand(const ArgumentList& arguments) {
    if (arguments.empty()) return nullptr;
    for (const CommandEntry& entry : kCommands) {
        if (arguments[0] != entry.name) continue;
        if (!entry.make) return nullptr;
        std::unique_ptr<Command> command = entry.make(arguments);
        if (!command || !command->init()) return nullptr;
        return command;
    }
    return nullptr;
}
