#pragma once
// Files found from where the running program is: an installed program's <prefix>/share/powerspire
// and <prefix>/lib/powerspire from <prefix>/bin, and the same two names in a build folder (links to
// the source assets and to the modules), so a built program and an installed one look alike.
#include <filesystem>

namespace ps {

/// The folder of the running program (/proc/self/exe); the working folder when that is unknown.
std::filesystem::path ProgramDir();

/// `relative` (a folder such as "share/powerspire") below the program's folder or one of the three
/// folders above it, the nearest first; empty when none holds it.
std::filesystem::path FindAboveProgram(const std::filesystem::path& relative);

}  // namespace ps
