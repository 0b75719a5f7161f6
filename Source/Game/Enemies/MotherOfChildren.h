#pragma once

// A spawner that keeps count of its living children. A child's life_comp tells its
// mother's "enemy1_comp" component through this when the child dies.
class MotherOfChildren
{
public:
    virtual ~MotherOfChildren() = default;
    virtual void ChildDied() = 0;
};
