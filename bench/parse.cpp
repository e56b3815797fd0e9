// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Throughput of the answer reader and the answer check on long texts, and how
// their cost grows with the length. Prints: metric NAME VALUE UNIT

#include "Drill.h"
#include "ReadLeadingNumber.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

volatile double sink;

template<class F>
double nanosecondsPerCall(std::size_t size, F &&call)
{
    // Batches of at least 50 ms; the median of five. The clock is read once
    // every few calls, so that it does not weigh on short texts.
    const long callsPerRead = std::max<long>(1, 100'000 / static_cast<long>(size));
    std::vector<double> batches;
    for (int b = 0; b < 5; ++b) {
        long calls = 0;
        const auto start = Clock::now();
        auto now = start;
        do {
            for (long i = 0; i < callsPerRead; ++i)
                call();
            calls += callsPerRead;
            now = Clock::now();
        } while (now - start < std::chrono::milliseconds(50));
        batches.push_back(std::chrono::duration<double, std::nano>(now - start).count() / calls);
    }
    std::sort(batches.begin(), batches.end());
    return batches[2];
}

} // namespace

int main()
{
    const std::size_t sizes[] = {10, 10'000, 1'000'000};
    double perCharRead[3], perCharCheck[3];
    Drill drill;
    drill.start(1);

    for (int i = 0; i < 3; ++i) {
        std::string text;
        while (text.size() < sizes[i])
            text += "1234567890";
        text.resize(sizes[i]);

        const double read = nanosecondsPerCall(sizes[i], [&] { sink = readLeadingNumber(text); });
        const double check =
            nanosecondsPerCall(sizes[i], [&] { sink = double(drill.checkAnswer(text)); });
        perCharRead[i] = read / sizes[i];
        perCharCheck[i] = check / sizes[i];
        std::printf("metric parse_read_%zu %.1f MB/s\n", sizes[i], sizes[i] / read * 1000);
        std::printf("metric parse_check_%zu %.1f MB/s\n", sizes[i], sizes[i] / check * 1000);
    }
    // Cost per character at a million over cost per character at ten thousand:
    // 1 is linear.
    std::printf("metric parse_read_growth %.2f x\n", perCharRead[2] / perCharRead[1]);
    std::printf("metric parse_check_growth %.2f x\n", perCharCheck[2] / perCharCheck[1]);
    return 0;
}
