// How the cursor and the page of the observation list move in command mode: the cursor and
// page keys, the normalising that keeps the cursor on an observation (wrapping at the ends
// of a page), and the page a new observation goes to. Rules only: the caller redraws.
#pragma once

#include <optional>

#include "entry/observation_list.h"

namespace zorlog {

enum class ListKey { DOWN, UP, PAGE_UP, PAGE_DOWN, HOME, END };

// The list key of an extended key's scan code, if it is one.
std::optional<ListKey> listKeyOfScan(int scan);

// Whether the cursor stands on an observation of the list.
bool cursorOnObservation(const EntryScreenState& entry, const ListView& view);

// Moves the cursor or the page for `key`, then normalises. Returns true when the page
// has to be shown again. The list must not be empty.
bool moveInList(const EntryScreenState& entry, ListView& view, ListKey key);

// Brings a cursor row that left its page or the list back: a row beyond the last
// observation goes to row 5; above row 5 it goes to row 17 of the previous page, or on
// page 0 to the last observation of the page; below row 17 to row 5 of the next page.
// Returns true when the page changed.
bool normaliseCursor(const EntryScreenState& entry, ListView& view);

// Command mode begins with the cursor on row 5. A page beyond the list (the empty page
// a new observation would have opened) goes back to the last page that holds
// observations, so that the cursor is never left on an empty row. Returns true when the
// page changed.
bool settleCursorOnArrival(const EntryScreenState& entry, ListView& view);

// The page where the next observation goes, made the page shown when it lies further on.
// Returns true when the page changed.
bool turnToPageOfNextObservation(const EntryScreenState& entry, ListView& view);

// A new observation that opens a page (the count a multiple of 13) is shown on that page.
// Returns true when the page has to be shown (also when it is the page shown already).
bool turnToPageOpenedByNextObservation(const EntryScreenState& entry, ListView& view);

}  // namespace zorlog
