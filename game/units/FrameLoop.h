#pragma once
// A frame animation over picture files, played forever: each picture shows for `delay`
// seconds and every round ends on the sprite's own picture again (restored first frame).
// Missing pictures are left out (with the texture cache's log line).
#include <span>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/scene/Animation.h"

inline engine::RepeatForever* loopOfFrames(std::span<const char* const> pictures, float delay) {
    engine::Animation* animation = engine::Animation::create();
    for (const char* picture : pictures) animation->addSpriteFrameWithFileName(picture);
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(true);
    return engine::RepeatForever::create(engine::Animate::create(animation));
}
