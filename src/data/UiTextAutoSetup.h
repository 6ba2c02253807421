#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

/// On a text element of a screen template whose object name is a label key: the first time the
/// element starts, its text becomes that label of the loaded language (a rich-text label keeps
/// the template's text when the label is empty). Later language changes do not reach it.
class UiTextAutoSetup : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine SetUp();
};
