/*
 * Turns text into Base64 ciphertext and back. Encrypting pads, runs the cipher and encodes;
 * decrypting undoes these steps in reverse order, and a step that fails throws EncryptorException.
 * The overloads without a key share one static key, which EnsureKey loads on first need and SetKey
 * or ResetKey changes.
 */
#include "services/Encryptor.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "framework/Debugger.h"
#include "services/KELTAHelper.h"
#include "services/ServiceSettings.h"

namespace Zorvane {

using Diagnostics::Debugger;

namespace {

constexpr std::size_t kBlock = 16;

// The owning pointer frees the context on every way out, including the throws in RunCipher.
struct CipherContext {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
};

// OpenSSL takes the key and vector as bare pointers without a length, so a shorter vector would be
// read past its end.
void CheckKey(const Encryptor::Bytes& key, const Encryptor::Bytes& IV) {
    if (key.size() != Encryptor::kKeySize || IV.size() != kBlock)
        throw EncryptorException("the key and the initialisation vector must be 16 bytes each");
}

// The padding is already in place, so the cipher itself adds none.
std::string RunCipher(const std::string& in, const Encryptor::Bytes& key, const Encryptor::Bytes& IV, bool encrypt) {
    CheckKey(key, IV);
    CipherContext c;
    // Padding is switched off after the set-up call. From then on the input has to be whole
    // blocks, or the final step fails.
    if (!c.ctx || EVP_CipherInit_ex(c.ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), IV.data(), encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(c.ctx.get(), 0) != 1)
        throw EncryptorException("the cipher could not be set up");
    std::string out;
    out.reserve(in.size());
    // One update can write up to a block more than it was given less one byte, since bytes held
    // back from the call before may come out with it; hence the extra block.
    unsigned char buffer[Encryptor::READ_BUFFER_SIZE + kBlock];
    // An input of 2512 bytes goes through as 1024, 1024 and 464.
    for (std::size_t at = 0; at < in.size(); at += Encryptor::READ_BUFFER_SIZE) {
        const int chunk = static_cast<int>(std::min<std::size_t>(Encryptor::READ_BUFFER_SIZE, in.size() - at));
        int written = 0;
        if (EVP_CipherUpdate(c.ctx.get(), buffer, &written, reinterpret_cast<const unsigned char*>(in.data() + at),
                             chunk) != 1)
            throw EncryptorException("the cipher failed");
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
    }
    int written = 0;
    if (EVP_CipherFinal_ex(c.ctx.get(), buffer, &written) != 1) throw EncryptorException("the cipher failed");
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
    return out;
}

std::string ToBase64(const std::string& bytes) {
    // Four characters for every three bytes begun, plus one for the terminating zero that
    // EVP_EncodeBlock writes. For 16 bytes that is 24 + 1, and the resize below drops the
    // terminator.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Standard alphabet with "=" padding; blanks around the text (a reply's line end) are allowed.
std::string FromBase64(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    const std::string digits = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (digits.empty() || digits.size() % 4 != 0) throw EncryptorException("the text is not Base64");
    // EVP_DecodeBlock counts padding as data and returns three bytes for every four characters.
    // The "=" signs are counted here so that the surplus can be cut: 24 characters ending in "=="
    // decode to 18 bytes, of which 16 are kept.
    std::size_t padding = 0;
    while (padding < 2 && digits[digits.size() - 1 - padding] == '=') ++padding;
    // An "=" anywhere but in the last two places is refused here.
    for (std::size_t i = 0; i < digits.size() - padding; ++i)
        if (!IsBase64Digit(digits[i])) throw EncryptorException("the text is not Base64");
    std::string out(digits.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(digits.data()), static_cast<int>(digits.size()));
    if (n < 0) throw EncryptorException("the text is not Base64");
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

// Accepts codes 33 to 126 only, so a key with a space or a control character is refused.
bool IsKeyText(const std::string& key) {
    return key.size() == Encryptor::kKeySize &&
           std::all_of(key.begin(), key.end(), [](char c) { return c > 32 && c < 127; });
}

}  // namespace

std::string Encryptor::Encrypt(const std::string& s) {
    EnsureKey();
    if (rijnKey.empty()) throw EncryptorException("no channel key is set");
    return Encrypt(s, rijnKey, rijnIV);
}

std::string Encryptor::Encrypt(const std::string& s, const Bytes& key, const Bytes& IV) {
    return ToBase64(RunCipher(PKCS7_Pad(s), key, IV, true));
}

std::string Encryptor::Decrypt(const std::string& s) {
    EnsureKey();
    if (rijnKey.empty()) throw EncryptorException("no channel key is set");
    return Decrypt(s, rijnKey, rijnIV);
}

std::string Encryptor::Decrypt(const std::string& s, const Bytes& key, const Bytes& IV) {
    const std::string cipher = FromBase64(s);
    if (cipher.empty() || cipher.size() % kBlock != 0)
        throw EncryptorException("the ciphertext is not a whole number of blocks");
    std::string plain = PKCS7_UnPad(RunCipher(cipher, key, IV, false));
    // Drops a UTF-8 byte order mark, so the caller's text starts with its first real character.
    if (plain.rfind("\xEF\xBB\xBF", 0) == 0) plain.erase(0, 3);
    return plain;
}

std::string Encryptor::PKCS7_Pad(const std::string& val) {
    // Never 0: 5 bytes get 11 bytes of value 11, and a text of exactly 16 bytes gets a whole block
    // of 16s. That is why unpadding can rely on a pad being there.
    const std::size_t n = kBlock - val.size() % kBlock;
    return val + std::string(n, static_cast<char>(n));
}

std::string Encryptor::PKCS7_UnPad(const std::string& val) {
    Debugger::Assert(val.size() % kBlock == 0);
    // At most 15 zero bytes are taken off. For a two-byte character padded with 15 bytes of value
    // 15 and zero-filled to 32, end stops at 17, n is 15 and the two text bytes remain.
    std::size_t end = val.size();
    while (end > 0 && val.size() - end < kBlock - 1 && val[end - 1] == '\0') --end;
    if (end == 0) throw EncryptorException("the padding is missing");
    const auto n = static_cast<unsigned char>(val[end - 1]);
    // The test against end also keeps end - n below from wrapping around.
    if (n == 0 || n > kBlock || n > end) throw EncryptorException("the padding is broken");
    for (std::size_t i = end - n; i < end; ++i)
        if (static_cast<unsigned char>(val[i]) != n) throw EncryptorException("the padding is broken");
    return val.substr(0, end - n);
}

std::string Encryptor::EncodeWithKey(const std::string& text, const std::string& key) {
    return KELTAHelper::EncodeWithKey(text, key);
}

bool Encryptor::SetKey(const std::string& key) {
    // Set even when the key is then refused, so EnsureKey does not put the settings' key in its
    // place.
    keyLoaded = true;
    rijnKey.clear();
    rijnIV.clear();
    if (!IsKeyText(key)) return false;
    rijnKey.assign(key.begin(), key.end());
    rijnIV = rijnKey;
    return true;
}

bool Encryptor::HasKey() {
    EnsureKey();
    return !rijnKey.empty();
}

void Encryptor::ResetKey() {
    keyLoaded = false;
    rijnKey.clear();
    rijnIV.clear();
}

void Encryptor::EnsureKey() {
    if (keyLoaded) return;
    const std::string& key = ServiceSettings::Get().channelKey;
    // An empty setting means no key and is not logged. A malformed one is reported once, as SetKey
    // has already marked the key as loaded.
    if (!SetKey(key) && !key.empty())
        Debugger::LogError("Encryptor: the channel key of the settings is not 16 ASCII characters; no key is used");
}

}  // namespace Zorvane
