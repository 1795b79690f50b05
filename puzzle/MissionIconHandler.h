#pragma once
// The small icon that flies from a freed duck to the mission counter; made by
// Widget::Create from the template "widgets/MissionIcon".
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/IWidget.h"

class MissionIconHandler : public engine::Behaviour, public IWidget {
public:
    engine::Ref<engine::SpriteRenderer> sprite;

    void DoDataExchange() override {}

    static void Reflect(engine::TypeBuilder<MissionIconHandler>& t);
};
