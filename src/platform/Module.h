#pragma once

#include <QString>

// Parts of the app that live in shared libraries of their own (modules) and are loaded on first
// use, so that the libraries they link cost the start and the idle app nothing: the EPUB reader
// (libzip and its crypto library) and the progress screen's charts (Qt Charts and OpenGL).
//
// A module is the file libwordhoard_<name>.so in <prefix>/<libdir>/wordhoard beside the installed
// binary, or in the build's module folder for the programs of the build (those inside the build
// folder: the app, the tests, the benchmarks). It is loaded once, with all its symbols bound at
// once (a broken module fails here, not halfway through a call), and never unloaded. Safe to
// call from any thread.
namespace Module {

// The address of `symbol` in the module `name`, loading the module the first time; null when
// the module or the symbol cannot be found, with `why` (when given) telling which and why.
void* symbol(const char* name, const char* symbol, QString* why = nullptr);

// Whether `name` has been loaded into this process (by symbol()).
bool isLoaded(const char* name);

}  // namespace Module
