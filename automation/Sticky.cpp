/*
 * Gives an object an id built from a GUID that is made once and then kept, while the path and name
 * are worked out afresh whenever they are read through their accessors. Only the GUID and the
 * unsafe flag are reflected as fields.
 */
#include "automation/Sticky.h"

#include <cstdio>
#include <random>

#include "automation/Element.h"
#include "engine/log/Log.h"

ENGINE_REGISTER_FULL(HCP::Sticky, engine::Behaviour, "HCP.Sticky", "HCP.Sticky")

namespace HCP {

namespace {

// 32 lower-case hexadecimal digits in groups of 8-4-4-4-12, version 4.
std::string NewGuid() {
    static std::mt19937_64 source{std::random_device{}()};
    std::uint64_t hi = source(), lo = source();
    // The third group is the low 16 bits of hi; its top digit becomes the version, so 0xABCD
    // prints as "4bcd".
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // The top two bits become binary 10, so the fourth group starts with 8, 9, a or b.
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 32 digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace

std::string Sticky::Id() const { return std::string("HCP-") + (m_bUnsafe ? "UNSAFE-" : "") + m_sUniqueGuid; }

void Sticky::CalculatePath() { m_sPath = Element::ConstructXPath(transform()); }

void Sticky::CalculateName() { m_sName = name(); }

const std::string& Sticky::Path() {
    CalculatePath();
    return m_sPath;
}

const std::string& Sticky::Name() {
    CalculateName();
    return m_sName;
}

void Sticky::GenerateUId() {
    if (m_sUniqueGuid.empty()) m_sUniqueGuid = NewGuid();
}

void Sticky::Reset() {
    m_bUnsafe = false;
    GenerateUId();
    CalculatePath();
    CalculateName();
}

void Sticky::Start() {
    if (gameObject()->GetComponents<Sticky>().size() > 1) {
        // With two on one object, each that starts logs this and leaves its fields as they were.
        engine::Log::Error(kMoreThanOne);
        return;
    }
    GenerateUId();
    CalculatePath();
    CalculateName();
}

void Sticky::Reflect(engine::TypeBuilder<Sticky>& t) {
    t.Field("m_sUniqueGuid", &Sticky::m_sUniqueGuid).Field("m_bUnsafe", &Sticky::m_bUnsafe);
}

}  // namespace HCP
