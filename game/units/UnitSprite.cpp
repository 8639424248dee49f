/*
 * Gives battle units inert defaults: a subclass that overrides nothing ignores hits and removal
 * and reports itself inactive.
 */
#include "game/units/UnitSprite.h"

UnitSprite* UnitSprite::create() {
    return engine::createAutoreleased<UnitSprite>();
}

void UnitSprite::destroy() {}

void UnitSprite::hurt() {}

engine::Rect UnitSprite::collideRect() const {
    const engine::Size& size = getContentSize();
    return engine::Rect(0, 0, size.width, size.height);
}

bool UnitSprite::isActive() const {
    return false;
}
