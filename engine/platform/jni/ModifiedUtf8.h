// Text between the engine (UTF-8) and Java's JNI string functions (modified UTF-8: NUL as C0 80, characters
// beyond the 16-bit range as two encoded surrogates). Invalid input becomes U+FFFD instead of reaching the VM,
// which aborts on malformed modified UTF-8 when JNI checking is on.
#pragma once

#include <string>
#include <string_view>

namespace zen::jni {

std::string toModifiedUtf8(std::string_view utf8);
std::string fromModifiedUtf8(std::string_view modified);

} // namespace zen::jni
