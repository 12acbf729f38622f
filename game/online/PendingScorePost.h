#pragma once
// A score post that found no connection is kept in the store ("pending score post": its path and
// query) and sent again once a later chance comes: the next launch or the next board fetch. The
// server stores a repeated post once, so a reply lost on the way does no harm.
#include <string_view>

#include "engine/runtime/Routine.h"

namespace game::online {

// Keeps the post for later (one at a time: a newer one replaces an older).
void KeepPostForLater(std::string_view pathAndQuery);
// Sends the kept post, if there is one and it is not already on its way, and waits for the reply:
// stored or refused ends it (a refusal is logged); no connection keeps it for the next chance.
ft::Routine SendKeptPost();

}  // namespace game::online
