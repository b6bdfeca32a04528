#pragma once

#include "common/mCommon.h"

// The busy pointer for the life of a scope, so that a job that fails half
// way still gives the pointer back.
class BusyCursor
{
public:
    BusyCursor() { mCommon::BusyOn(); }
    ~BusyCursor() { mCommon::BusyOff(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
