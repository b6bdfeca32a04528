/*
 * Storage for the two run-wide pointers, each null until set.
 */
#include "data/Globals.h"

cDatabase *gDatabase = nullptr;
cControl *gControl = nullptr;
