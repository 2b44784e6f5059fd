// SPDX-License-Identifier: GPL-3.0-or-later
// The UI-to-callback command ring: order kept, a full ring refuses without overwriting, in order across threads.

#include "audio/CommandQueue.h"

#include <QTest>
#include <thread>
#include <vector>

using Queue = audio::CommandQueue<int, 8>;

class TestCommandQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Exactly Size commands fit; the next is refused and the waiting ones come out unharmed, in order.
    void fullRefusesWithoutOverwriting()
    {
        Queue q;
        for (int i = 0; i < 8; ++i) QVERIFY2(q.push(i), qPrintable(QString::number(i)));
        QCOMPARE(q.waiting(), 8u);
        QVERIFY(!q.push(99));
        QVERIFY(!q.push(100));
        std::vector<int> got;
        QCOMPARE(q.drain([&](int c) { got.push_back(c); }), 8u);
        QCOMPARE(got, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        // Once drained there is room for Size again.
        for (int i = 0; i < 8; ++i) QVERIFY(q.push(i));
        QVERIFY(!q.push(8));
    }

    // One thread pushing, one draining: every command arrives once, in order.
    void twoThreads()
    {
        audio::CommandQueue<int, 64> q;
        constexpr int n = 20000;
        std::thread consumer([&] {
            int expected = 0;
            while (expected < n)
                q.drain([&](int c) {
                    if (c != expected) std::abort();
                    ++expected;
                });
        });
        for (int i = 0; i < n;)
            if (q.push(i)) ++i;
        consumer.join();
        QCOMPARE(q.waiting(), 0u);
    }
};

QTEST_GUILESS_MAIN(TestCommandQueue)
#include "test_command_queue.moc"
