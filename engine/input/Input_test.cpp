#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputDriver.h"

namespace engine {
namespace {

std::string Edges(int button) {
    std::string out;
    for (const ButtonEdge edge : Input::MouseButtonEdges(button)) {
        out += edge == ButtonEdge::Press ? "P" : "R";
    }
    return out;
}

TEST(InputTest, EdgesOfOneFrameComeInTheOrderTheyHappened) {
    struct Case {
        bool heldBefore;
        std::vector<char> steps;  // 'P' press, 'R' release, within the frame
        std::string edges;
        bool heldAfter;
    };
    const Case cases[] = {
        {false, {}, "", false},
        {false, {'P'}, "P", true},
        {true, {'R'}, "R", false},
        {false, {'P', 'R'}, "PR", false},
        {true, {'R', 'P'}, "RP", true},
        {false, {'P', 'R', 'P'}, "PRP", true},
        {true, {'R', 'P', 'R'}, "RPR", false},
        // Longer runs keep where they start and end.
        {false, {'P', 'R', 'P', 'R', 'P'}, "PRP", true},
        {false, {'P', 'R', 'P', 'R'}, "PR", false},
        // A press while held changes nothing.
        {true, {'P'}, "", true},
    };
    for (const Case& c : cases) {
        InputDriver::Reset();
        if (c.heldBefore) {
            InputDriver::Press(0, 1, 1);
        }
        InputDriver::BeginFrame();
        for (const char step : c.steps) {
            if (step == 'P') {
                InputDriver::Press(0, 5, 5);
            } else {
                InputDriver::Release(0, 5, 5);
            }
        }
        const std::string steps(c.steps.begin(), c.steps.end());
        EXPECT_EQ(Edges(0), c.edges) << (c.heldBefore ? "held, " : "") << steps;
        EXPECT_EQ(Input::GetMouseButton(0), c.heldAfter) << steps;
        EXPECT_EQ(Edges(1), "") << "other buttons are untouched";
    }
    EXPECT_EQ(Edges(7), "") << "no such button";
    InputDriver::Reset();
}

}  // namespace
}  // namespace engine
