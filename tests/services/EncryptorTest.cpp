// The channel cipher against OpenSSL's own AES-128-CBC with PKCS#7 padding, the
// fixed vectors of the channel, the older zero-filled form of the service, and the
// query value of a request.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "services/Encryptor.h"
#include "services/KELTAHelper.h"
#include "services/WWWZorvane.h"

namespace {

using Zorvane::Encryptor;
using Zorvane::EncryptorException;

const std::string kKeyText = "0123456789abcdef";
const Encryptor::Bytes kKey(kKeyText.begin(), kKeyText.end());

// OpenSSL's cipher as a peer would run it, with its own padding switched as asked.
std::string OpenSslCipher(const std::string& in, bool encrypt, bool padding) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, kKey.data(), kKey.data(), encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, padding ? 1 : 0);
    std::string out(in.size() + 32, '\0');
    int n = 0, tail = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                     reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

std::string Base64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                                        static_cast<int>(bytes.size()))));
    return out;
}

std::string Unbase64(const std::string& text) {
    std::string out(text.size(), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    std::size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

class EncryptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        ASSERT_TRUE(Encryptor::SetKey(kKeyText));
    }
    void TearDown() override {
        Encryptor::ResetKey();
        engine::Log::SetStderr(true);
    }
};

TEST_F(EncryptorTest, AsciiTextsEncryptExactlyAsOpenSslWithPkcs7AndComeBack) {
    std::vector<std::string> texts = {"", "a", "protocolVer=2.1", "0123456789abcdef", "0123456789abcdef0",
                                      "{\"userLv\":1024,\"message\":[]}", std::string(1500, 'x'),
                                      "a=1&b=2 ~!@#$%^&*()_+|}{:\"?><"};
    std::mt19937 random(22);
    for (int i = 0; i < 64; ++i) {
        std::string t(random() % 200, ' ');
        for (char& c : t) c = static_cast<char>(32 + random() % 95);
        texts.push_back(t);
    }
    for (const auto& t : texts) {
        const std::string channel = Encryptor::Encrypt(t);
        EXPECT_EQ(channel, Base64(OpenSslCipher(t, true, true))) << t;
        EXPECT_EQ(Encryptor::Decrypt(channel), t) << t;
        EXPECT_EQ(Encryptor::Decrypt(channel, kKey, kKey), t) << "the explicit key gives the same";
    }
}

TEST_F(EncryptorTest, BlockSizedTextsHaveTheirOwnVectors) {
    const std::string empty = Encryptor::Encrypt("");
    EXPECT_EQ(empty.size(), 24u);
    EXPECT_EQ(empty.substr(22), "==");
    EXPECT_EQ(OpenSslCipher(Unbase64(empty), false, false), std::string(16, '\x10'));

    const std::string sixteen = "0123456789ABCDEF";
    EXPECT_EQ(Encryptor::PKCS7_Pad(sixteen), sixteen + std::string(16, '\x10'));
    // Two blocks of ciphertext, as AES-CBC with PKCS#7 gives for 16 bytes of text.
    const std::string channel = Encryptor::Encrypt(sixteen);
    EXPECT_EQ(Unbase64(channel).size(), 32u);
    EXPECT_EQ(channel.size(), 44u);
    EXPECT_EQ(channel.find('='), 43u);
}

TEST_F(EncryptorTest, TextOutsideAsciiIsPaddedByItsBytesAndTheServicesZeroFilledFormReadsBack) {
    const std::string texts[] = {"\xC3\xA9", "caf\xC3\xA9 \xE2\x82\xAC 100", "\xF0\x9F\x8E\x81 gift", "\xEA\xB3\xA0"};
    for (const std::string& t : texts) {
        const std::string channel = Encryptor::Encrypt(t);
        EXPECT_EQ(channel, Base64(OpenSslCipher(t, true, true))) << "PKCS#7 over the UTF-8 bytes";
        EXPECT_EQ(Encryptor::Decrypt(channel), t);
    }
    // The service's form of one two-byte character: padded by 15 characters of code
    // 15 (counted in UTF-16 units), which are 17 bytes, then zero bytes to 32.
    const std::string older = std::string("\xC3\xA9") + std::string(15, '\x0f') + std::string(15, '\0');
    EXPECT_EQ(Encryptor::Decrypt(Base64(OpenSslCipher(older, true, false))), "\xC3\xA9");
}

TEST_F(EncryptorTest, BrokenInputThrowsAndNeverComesBackAsText) {
    const std::string good = Encryptor::Encrypt("hello");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"not base64!", "outside the alphabet"},
        {good.substr(0, good.size() - 1), "a length that is not a multiple of 4"},
        {Base64("short"), "not a whole block"},
        {Base64(OpenSslCipher(std::string(16, 'a'), true, false)), "a last byte that is no pad"},
        {Base64(OpenSslCipher(std::string(15, 'a') + "\x02", true, false)), "a pad whose bytes differ"},
        {Base64(OpenSslCipher(std::string(16, '\0'), true, false)), "nothing but zero bytes"},
        {Base64(OpenSslCipher(std::string(15, 'a') + "\x11", true, false)), "a pad above 16"},
    };
    for (const auto& [text, what] : cases) EXPECT_THROW(Encryptor::Decrypt(text), EncryptorException) << what;
    EXPECT_THROW(Encryptor::Decrypt(good, Encryptor::Bytes(kKey.begin(), kKey.begin() + 8), kKey), EncryptorException)
        << "a short key";
    EXPECT_EQ(Encryptor::Decrypt(" " + good + "\r\n"), "hello") << "a reply's line end is allowed";
}

TEST_F(EncryptorTest, OnlyA16CharacterAsciiKeyIsTakenAndWithoutOneNothingIsEncrypted) {
    for (const std::string bad : {"", "short", "0123456789abcdefX", "0123456789abcd\xC3\xA9"}) {
        EXPECT_FALSE(Encryptor::SetKey(bad)) << bad;
        EXPECT_FALSE(Encryptor::HasKey());
        EXPECT_THROW(Encryptor::Encrypt("x"), EncryptorException);
    }
    EXPECT_TRUE(Encryptor::SetKey(kKeyText));
    EXPECT_TRUE(Encryptor::HasKey());
}

TEST_F(EncryptorTest, TheQueryValueEncryptsThePairsInOrderAndEscapesTheBase64Signs) {
    const std::string value = Zorvane::WWWZorvane::GetParametar({{"a", "1"}, {"b", "2"}});
    EXPECT_EQ(Encryptor::Decrypt(KELTAHelper::UnEscapeDataString(value)), "a=1&b=2");
    EXPECT_EQ(value.find_first_of("+/="), std::string::npos);
    // A value with all three signs in its Base64 text, written as the service reads it.
    std::string withSigns;
    for (int i = 0; withSigns.empty(); ++i) {
        const std::string channel = Encryptor::Encrypt("k=" + std::to_string(i));
        if (channel.find('+') != std::string::npos && channel.find('/') != std::string::npos) withSigns = channel;
    }
    std::string escaped = withSigns;
    for (auto [from, to] : {std::pair{"+", "%2b"}, {"/", "%2f"}, {"=", "%3d"}})
        for (auto at = escaped.find(from); at != std::string::npos; at = escaped.find(from, at + 3))
            escaped.replace(at, 1, to);
    EXPECT_EQ(KELTAHelper::EscapeDataString(withSigns), escaped);
}

TEST_F(EncryptorTest, EncodeWithKeyCyclesTheKey) {
    EXPECT_EQ(Encryptor::EncodeWithKey("abcabc", "abc"), Base64(std::string(6, '\0')));
    EXPECT_EQ(Encryptor::EncodeWithKey("ab", "b"), Base64(std::string{'\x03', '\0'}));
}

}  // namespace
