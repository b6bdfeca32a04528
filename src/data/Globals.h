#pragma once

class cDatabase;
class cControl;

// The two objects each run of the main program keeps for its whole length:
// the database object and the settings object. The administration program
// only has the first.
extern cDatabase *gDatabase;
extern cControl *gControl;
