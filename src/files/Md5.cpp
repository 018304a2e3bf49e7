#include "Md5.h"

#include <array>
#include <limits>
#include <stdexcept>

#ifdef _WIN32
// bcrypt.h needs the types of windows.h first.
// clang-format off
#include "WindowsHeader.h"
#include <bcrypt.h>
// clang-format on
#else
// The one-shot MD5 is marked deprecated in OpenSSL 3 in favour of EVP, but it is still built in, and it is the
// only way to MD5 that leaves out the provider machinery: EVP, linked in, makes the program 4 MB larger, which
// every start pays to map and relocate, and looks the method up in its provider table at every call.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>
#endif

namespace pitvault::files {

namespace {

constexpr std::size_t kMd5Size = 16;
using Md5 = std::array<std::uint8_t, kMd5Size>;

#ifdef _WIN32

// The system's own MD5 (CNG), there on every Windows that runs the program. The provider is opened once, at the
// start-up check, and kept for the life of the process.
BCRYPT_ALG_HANDLE md5Provider() {
    static const BCRYPT_ALG_HANDLE provider = [] {
        BCRYPT_ALG_HANDLE opened = nullptr;
        if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&opened, BCRYPT_MD5_ALGORITHM, nullptr, 0))) {
            throw std::runtime_error("the system's MD5 (CNG) could not be opened");
        }
        return opened;
    }();
    return provider;
}

Md5 md5(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<ULONG>::max()) {
        throw std::length_error("nothing Pitvault digests is larger than 4 GiB");
    }
    Md5 digest{};
    // BCryptHash reads the input only; its signature lacks the const.
    const NTSTATUS status = BCryptHash(md5Provider(), nullptr, 0, const_cast<PUCHAR>(bytes.data()),
                                       static_cast<ULONG>(bytes.size()), digest.data(), kMd5Size);
    if (!BCRYPT_SUCCESS(status)) {
        throw std::runtime_error("the system's MD5 (CNG) failed");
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

std::string md5Hex(std::span<const std::uint8_t> bytes) {
    const Md5 digest = md5(bytes);
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * digest.size());
    for (const std::uint8_t byte : digest) {
        text.push_back(kHexDigits[byte >> 4]);
        text.push_back(kHexDigits[byte & 0x0F]);
    }
    return text;
}

Result<void> checkMd5() {
    constexpr std::uint8_t kAbc[] = {'a', 'b', 'c'};
    try {
        if (md5Hex(kAbc) == "900150983cd24fb0d6963f7d28e17f72") {
            return {};
        }
        return fail(std::string("Pitvault can't start: the system's MD5 gives wrong digests."));
    } catch (const std::exception& error) {
        return fail("Pitvault can't start: " + std::string(error.what()) + ".");
    }
}

}  // namespace pitvault::files
