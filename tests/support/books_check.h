// The books of a database checked as a whole, the way an auditor would with
// plain SQL: every income voucher books exactly the receipts it stamps, every
// receipt's lines agree with the receivable rows behind it, no receivable is
// collected twice, no receipt number serves twice, no unit is let twice and
// no meter is read twice a month.
//
// Every breach comes back as one line of text that starts with its rule's
// tag ("[a.lines] …"), so a test can tell which rule a fixture broke. Rules
// whose tables the database does not hold (tests with a schema of their own)
// are left out.
#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "toolkit/db/database.h"

// Tags of the rules, in the order they are checked.
//   [a.stamp]     a stamp names no live income voucher, or a voucher's
//                 attachments and the receipts holding its number differ
//   [a.twice]     a receipt on two income vouchers: its VAT booked alone by
//                 a voucher saved after the one that booked its collection
//   [a.lines]     an income voucher's lines differ from what the build's
//                 rules give for exactly the (receipt, road) pairs it stamps
//   [b.lines]     a receipt's routine lines differ from its rows' amounts
//   [b.income]    a receipt's rows' 收入 differ from its routine lines net of VAT
//   [b.nolines]   an issued receipt that receivable rows name has no lines
//   [b.collector] a paid row without collector or method
//   [b.receipt]   a paid row on no live issued receipt, or without receipt
//                 though not on the road without a receipt or a settlement row
//   [c.preissued] a row paid while its receipt is issued and uncollected
//   [c.settled]   a settled segment's row up to the termination month left
//                 open, or collected after the settlement
//   [d.twice]     a (book, number) used twice
//   [d.free]      a number offered free although something records it issued
//   [e.unit]      a unit let by two approved, unsettled contracts on one day
//                 (a renewal beside the contract it renews excepted)
//   [e.reading]   two reading rows of one (meter, office, month, kind, binding)
QStringList booksCheck(const Database& db);

// Every breach the books check finds, one a line; empty when the books balance.
::testing::AssertionResult booksBalance(const Database& db);

#define EXPECT_BOOKS_BALANCE(db) EXPECT_TRUE(booksBalance(db))
#define ASSERT_BOOKS_BALANCE(db) ASSERT_TRUE(booksBalance(db))
