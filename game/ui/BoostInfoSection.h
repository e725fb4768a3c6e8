// One row of the boost information sheet: the boost's picture, its name and its one-line description on a
// short inner panel centred on the node's origin.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/model/BubbleGrid.h"

class BoostInfoSection : public zen::Node {
public:
    static constexpr const char* kPanelFile = "panelInnerShort.pvr.ccz";
    static constexpr zen::Color3B kDescriptionColor{44, 88, 176};

    static zen::Ref<BoostInfoSection> create(BubbleGrid::BubbleType type);
    explicit BoostInfoSection(BubbleGrid::BubbleType type);

    // The large icon of a boost kind from AnimationHelper's catalogue; empty for the undo and any other kind.
    static std::string largeIconFrameFor(BubbleGrid::BubbleType type);

    BubbleGrid::BubbleType getBoostType() const { return type_; }
    zen::Node* getNameLabel() const { return name_; }
    zen::Node* getDescriptionLabel() const { return description_; }

private:
    BubbleGrid::BubbleType type_;
    zen::Node* name_ = nullptr;
    zen::Node* description_ = nullptr;
};
