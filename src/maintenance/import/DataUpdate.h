#pragma once

class Staging;

namespace import {

// Brings the old tables to the older version's last layout: columns and
// tables added, a few fills, the invoice lines' companies, the first costs
// of purchase lines, the ledgers' posting numbers, the cash rows of banks,
// the invoices' areas and the lines' retail prices. Each statement's failure
// is passed over, so it runs on any earlier layout, any number of times.
void DataUpdate(Staging& old);

}  // namespace import
