#pragma once

#include "LoopbackServer/LoopbackServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quindel::UpdateManager::Testing
{
// A fixture whose server starts in SetUp and stops in TearDown.
class LoopbackServerTest : public ::testing::Test
{
protected:
    void SetUp() override { mServer = std::make_unique<LoopbackServer>(); }
    void TearDown() override { mServer.reset(); }

    // Ends what the server still sends, so that a client stuck on it lets go.
    void StopServer() { mServer.reset(); }

    LoopbackServer& Server() { return *mServer; }
    const LoopbackServer& Server() const { return *mServer; }

private:
    std::unique_ptr<LoopbackServer> mServer;
};
} // namespace Quindel::UpdateManager::Testing
