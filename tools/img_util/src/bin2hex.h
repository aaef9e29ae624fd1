// "bin2hex": text dumps of a binary in the formats used by memory models,
// FPGA and simulation tools and C sources.
#ifndef KVN_IMG_BIN2HEX_H
#define KVN_IMG_BIN2HEX_H

#include <cstdint>
#include <string>

#include "command.h"

enum EHexFormat : uint32_t {
    EHexAddrDw1 = 0,
    EHexAddrDw2 = 1,
    EHexAddrDw4 = 2,
    EHexCoe = 3,
    EHexHyperflash = 4,
    EHexFpgaBin32 = 5,
    EHexCArray = 6,
    EHexEmmcModel = 7,
    EHexRomHex32 = 8,
    EHexRomHex = 9,
};

// Format code for a name (exact, case-sensitive); false for unknown names.
bool hexFormatFromName(const std::string& name, uint32_t& code);

// Converts inputPath into outputPath; true on success.
bool convertBinary(const std::string& inputPath, const std::string& outputPath, uint32_t format,
                   uint32_t baseAddress);

class Bin2Hex : public Command {
public:
    explicit Bin2Hex(ArgumentList arguments);
    bool run() override;
    ~Bin2Hex() override;
    bool init() override;

private:
    std::string m_inputPath;
    std::string m_outputPath;
    uint32_t m_format = 0;
    uint32_t m_baseAddress = 0;
};

#endif  // KVN_IMG_BIN2HEX_H
