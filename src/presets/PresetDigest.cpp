#include "PresetDigest.h"

#include <array>
#include <limits>
#include <stdexcept>

#ifdef _WIN32
// std::numeric_limits<...>::max stays a function.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
// bcrypt.h needs the types of windows.h first.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on
#else
// The one-shot MD5 is marked deprecated in OpenSSL 3 in favour of EVP, but it is still built in, and it is the
// only way to MD5 that leaves out the provider machinery: EVP, linked in, makes the program 4 MB larger, which
// every start pays to map and relocate, and looks the method up in its provider table at every call.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>
#endif

namespace pitvault::presets {

namespace {

constexpr std::size_t kMd5Size = 16;
using Md5 = std::array<std::uint8_t, kMd5Size>;

#ifdef _WIN32

// The system's own MD5 (CNG), there on every Windows that runs the program.
Md5 md5(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<ULONG>::max()) {
        throw std::length_error("a build is never larger than 4 GiB");
    }
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0))) {
        throw std::runtime_error("MD5 is not available on this system");
    }
    Md5 digest{};
    // BCryptHash reads the input only; its signature lacks the const.
    const NTSTATUS status = BCryptHash(algorithm, nullptr, 0, const_cast<PUCHAR>(bytes.data()),
                                       static_cast<ULONG>(bytes.size()), digest.data(), kMd5Size);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!BCRYPT_SUCCESS(status)) {
        throw std::runtime_error("MD5 failed on this system");
    }
    return digest;
}

#else

// MD5() writes MD5_DIGEST_LENGTH bytes into the buffer it is given.
static_assert(MD5_DIGEST_LENGTH == kMd5Size);

Md5 md5(std::span<const std::uint8_t> bytes) {
    Md5 digest{};
    if (MD5(bytes.data(), bytes.size(), digest.data()) == nullptr) {
        throw std::runtime_error("MD5 is not available in this OpenSSL build");
    }
    return digest;
}

#endif

}  // namespace

std::string presetDigest(std::span<const std::uint8_t> presetData) {
    const Md5 digest = md5(presetData);
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * digest.size());
    for (const std::uint8_t byte : digest) {
        text.push_back(kHexDigits[byte >> 4]);
        text.push_back(kHexDigits[byte & 0x0F]);
    }
    return text;
}

}  // namespace pitvault::presets
