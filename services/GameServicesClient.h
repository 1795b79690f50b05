#pragma once
// The client of the online game services. The director starts it once, with the app's
// identifier as its public key and a private key made from that identifier at run time;
// nothing else in the game calls it. With a server address set (host, optionally
// ":port"; port 3000 unless given) it announces itself to the server's root path over
// plain HTTP, signed with the private key, which never leaves the game and is never
// logged. Without an address nothing is sent.
#include <string>

class GameServicesClient {
public:
    static void Init(const std::string& publicKey, const std::string& privateKey, const std::string& serverAddress);
    // The announcement was sent (its answer may still be on the way).
    static bool IsStarted();
    // The root address of the server of the last start; empty when none was started.
    static const std::string& ServerURL();

    // Hex HMAC-SHA256 of the message under the key.
    static std::string Signature(const std::string& privateKey, const std::string& message);
    // Forgets the last start (tests).
    static void Reset();
};
