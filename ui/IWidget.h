#pragma once
// Widgets made from templates by Widget::Create share the screen contract and add nothing.
#include "framework/IHandlerBase.h"

class IWidget : public IHandlerBase {};
