#pragma once
// The text cipher of the control-center channel: AES-128 in CBC mode, the padded
// UTF-8 bytes of a text in, Base64 out. The key is the channel key of the settings,
// and the same 16 bytes serve as the initialisation vector, as the service expects.
//
// Padding: n = 16 - (byte length mod 16) bytes of value n (PKCS#7). The service's
// older form counts the pad in UTF-16 units and fills with zero bytes, so a text
// with characters outside ASCII can arrive with up to 15 zero bytes after its pad;
// they are taken off before the pad is checked. A pad that does not check out is
// refused. Failures throw EncryptorException.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zorvane {

class EncryptorException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Encryptor {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr std::size_t kKeySize = 16;
    // Bytes decrypted per step.
    static constexpr int READ_BUFFER_SIZE = 1024;

    // With the channel key; throws when no key is set.
    static std::string Encrypt(const std::string& s);
    static std::string Encrypt(const std::string& s, const Bytes& key, const Bytes& IV);
    static std::string Decrypt(const std::string& s);
    static std::string Decrypt(const std::string& s, const Bytes& key, const Bytes& IV);

    static std::string PKCS7_Pad(const std::string& val);
    // Takes off the cipher's zero fill and the pad; throws when the pad is broken.
    static std::string PKCS7_UnPad(const std::string& val);

    // Base64 of each byte of text XOR the key's byte at that position (cycled); an
    // empty key gives "" (asserted).
    static std::string EncodeWithKey(const std::string& text, const std::string& key);

    // The channel key: 16 ASCII characters. Read from the settings on first use;
    // SetKey replaces it (false, and no key, for any other text).
    static bool SetKey(const std::string& key);
    static bool HasKey();
    // Forgets the key, so the settings are read again on next use.
    static void ResetKey();

private:
    static void EnsureKey();
    static inline Bytes rijnKey;
    static inline Bytes rijnIV;
    static inline bool keyLoaded = false;
};

}  // namespace Zorvane
