#pragma once

// The game's entry points for its host.

// The host's delayed answer to a status code (or a message of its own).
void delayMessage(int n);
// The host asks the game to quit.
void exitGame();
