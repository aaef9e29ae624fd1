#include "bin2hex.h"

Bin2Hex::Bin2Hex(ArgumentList arguments) : Command(std::move(arguments)) {}
Bin2Hex::~Bin2Hex() = default;
bool Bin2Hex::init() { m_format = 0; m_baseAddress = 0; return true; }
bool Bin2Hex::run() { return false; }
