#pragma once

struct TCOD_Console;

namespace veskarod {

class Engine;

// What the colony lays over its map view.

// Each cell of the view that lies in a room tinted in the colour of the room
// that names it (the one added last of those holding it, as the read-out
// says), and each room's name on its first row, from its first cell that it
// names.
void render_rooms(TCOD_Console& console, const Engine& engine);

// The cell of the brother the player selected, if he is in play and on the
// view, marked in yellow.
void render_selection(TCOD_Console& console, const Engine& engine);

}  // namespace veskarod
