#pragma once

#include <QString>

// The application folder: the folder of the running program's executable.
// config.ini, the setting file, logs/, bin/, temps/ and tools/ live in it.
namespace AppFolder {

// The folder path without a trailing "/". Empty when no application object
// exists yet (the executable's folder cannot be resolved then) and no test
// folder is set. Thread-safe; never logs.
QString path();

// Points path() at another folder (tests only); an empty text restores the
// executable's folder.
void setPathForTests(const QString &folder);

}  // namespace AppFolder
