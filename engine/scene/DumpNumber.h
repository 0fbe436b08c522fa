#pragma once

namespace engine {

// `value` as the scene dump prints it: the shortest decimal that reads back as the same float,
// as floating-point to_chars would write it (which not every standard library we build with
// has: Debian's emscripten ships a libc++ without it).
double dumpNumber(float value);

}  // namespace engine
