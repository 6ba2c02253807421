/*
 * Copies the parent's position in each update; with no parent set the object stays put.
 */
#include "services/FollowObject.h"

void FollowObject::Update() {
    if (parent) GetTransform().SetPosition(parent->GetPosition());
}
