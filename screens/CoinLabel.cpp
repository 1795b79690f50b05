#include "screens/CoinLabel.h"

#include "engine/render/TextMesh.h"
#include "screens/WalletWatch.h"
#include "ui/TextMeshEx.h"

float CoinLabel::FontSize(int count) {
    if (count < 1000) return 5.6f;
    if (count <= 9999) return 4.7f;
    return 4.0f;
}

void CoinLabel::Show(engine::TextMesh* label, int count) {
    if (!label) return;
    label->text = TextMeshEx::FormatN0(count);
    label->fontSize = FontSize(count);
}

int CoinLabel::Held() { return WalletWatch::Held(kCoin); }
