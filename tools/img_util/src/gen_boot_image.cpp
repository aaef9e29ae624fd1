#include "gen_boot_image.h"

GenBootImage::GenBootImage(ArgumentList arguments) : Command(std::move(arguments)) {}
GenBootImage::~GenBootImage() = default;
bool GenBootImage::init() { m_fwCount = 0; m_headerOffset = 0; return true; }
bool GenBootImage::run() { return false; }
