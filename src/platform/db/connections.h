#pragma once
#include <vector>

#include "platform/db/database.h"

// The program's sessions on the server other than the open connection's:
// those that lost connections left behind, and the second connections some
// work opens beside MainConn.
namespace db {

// endSession for many sessions at once, in a few statements however many
// they are: which of them are gone, in their order.
std::vector<bool> endSessions(const std::vector<Session>& ss);

// What a second connection that is not made gives as its error
// (Database::openAnother) when the server refused it for want of room: a
// login it lets in only once, or one more connection than it has. Any
// other failure gives kServerUnreachableMessage; never the server's own
// text, which goes to the log.
inline constexpr const char* kSecondConnectionMessage =
    "The Data Server did not let this station open a second connection to it. Some work (the refresh of the "
    "balances at login, a report's rows, the check on a late answer) needs one beside the station's own: the "
    "station's login must be let in at least twice, and the server must have room for one more connection. Ask "
    "whoever looks after the Data Server to allow that.";

}  // namespace db
