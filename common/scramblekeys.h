#pragma once

// Keys of the text scrambler (Utils::Encrypt / Utils::Uncrypt).
//
// Existing log files and setting files can only be read back with the key they
// were written with, so these values are part of the file formats: change one
// only together with every reader of the files it protects. They live here, in
// one place, so that no source file carries its own copy.
namespace ScrambleKeys {

// Log lines of the programming tools (graphical and console tool share it).
inline constexpr char kProgrammingToolLog[] = "pX4nRwa9_hLYeMs_";

// Log lines of the image editor.
inline constexpr char kImageEditorLog[] = "Vt3mEy8RaHdZ-Kq5";

// The whole document of the setting file "settingconfig.kvnmfg".
inline constexpr char kSettingFile[] = "bQe7TmwKGZ2yh-8R";

}  // namespace ScrambleKeys
