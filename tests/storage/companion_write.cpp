// A program beside funds that changes its data home the way the plots
// program records a transaction (RecordTransaction: the set read and written
// in one storage update, under the home's writer lock), for the tests that run
// funds and another writer on one home at once. Its day is 10 December 1996.
//
//   storage_companion_write HOME PORTFOLIO SET DESCRIPTION SHARES PRICE [TIMES]
//       records TIMES (default 1) purchases of SHARES at PRICE
//   storage_companion_write HOME hold MILLISECONDS
//       holds the home's writer lock that long, then ends
//
// Prints "recorded N" (or "held") and ends with 0; a refusal or an error is
// written on standard error and ends with 1.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "accounts/transaction_entry.h"
#include "base/errors.h"
#include "platform/clock.h"
#include "storage/data_home.h"
#include "storage/portfolio.h"
#include "storage/writer_lock.h"

namespace {

using namespace tallowmere;

class FixedClock : public Clock {
public:
    ClockReading now() const override { return {1996, 12, 10, 10, 0, 0, 0}; }
    void idle() override {}
};

int record(DataHome& home, int argc, char** argv)
{
    Portfolio portfolio(home, std::stoi(argv[2]));
    TransactionEntry entry;
    entry.setCode = SetCodeFromNumber(std::stoi(argv[3]));
    entry.description = argv[4];
    entry.kind = TransactionKind::Purchase;
    entry.shares = argv[5];
    entry.price = argv[6];
    const int times = argc > 7 ? std::stoi(argv[7]) : 1;
    LoadConfiguration(home);
    for (int done = 0; done < times; ++done) {
        const RecordOutcome outcome = RecordTransaction(portfolio, entry);
        if (!outcome.recorded) {
            std::cerr << "storage_companion_write: " << outcome.message << "\n";
            return 1;
        }
        std::cout << "recorded " << done + 1 << std::endl;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    FixedClock clock;
    if (argc < 4) {
        std::cerr << "usage: storage_companion_write HOME PORTFOLIO SET DESCRIPTION SHARES PRICE [TIMES]\n"
                     "       storage_companion_write HOME hold MILLISECONDS\n";
        return 2;
    }
    DataHome home(argv[1], clock);
    try {
        if (std::string(argv[2]) == "hold") {
            WriterLock lock(home);
            std::cout << "held" << std::endl;
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argv[3])));
            return 0;
        }
        if (argc < 7)
            return 2;
        return record(home, argc, argv);
    } catch (const CommandError& error) {
        std::cerr << "storage_companion_write: " << error.what() << "\n";
        return 1;
    }
}
