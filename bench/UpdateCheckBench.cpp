// The start-up update check on loopback: AddProduct of one product per
// iteration (request, parse, status), against a bare POCO session GET of the
// same answer in the same run. Both open a connection per check, as the
// manager does with its one client per call. Mean and 99th percentile in
// microseconds per check.
#include "BlockTimes.h"
#include "LoopbackServer/LoopbackServer.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"
#include "UpdateManager/ProductStatus.h"
#include "UpdateManager/UpdateManager.h"

#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>

#include <benchmark/benchmark.h>

namespace
{
using Quindel::UpdateManager::ProductKey;
using Quindel::UpdateManager::Testing::LoopbackServer;

const ProductKey kProduct{"presmith-updater", "soft"};
const std::string kAnswerPath = "/api/resources/soft/presmith-updater/windows/latest";

// A server answering the product's latest release, and a download folder of
// its own.
struct UpdateServer
{
    UpdateServer()
    {
        server.SetResources(kProduct.first,
                            R"({"total":1,"resources":[{"product_sku":"presmith-updater","name":"Presmith",)"
                            R"("version":"1.0.0.30","permalink":")" +
                                server.FileUrl("Presmith-Setup.exe") +
                                R"(","resources_site_link":"http://x","size":123456,)"
                                R"("checksum":"900150983cd24fb0d6963f7d28e17f72"}]})");
    }

    LoopbackServer server;
    Quindel::Testing::TempFolder downloads;
    Quindel::Testing::ScopedEnvironment downloadsFolder{"QUINDEL_FOLDER_DOWNLOADS", downloads.Path()};
    Quindel::Testing::CoutCapture quiet;
};

void Report(benchmark::State& state, const Bench::BlockTimes& times)
{
    state.counters["mean_us"] = times.MeanMicroseconds();
    state.counters["p99_us"] = times.PercentileMicroseconds(0.99);
}

void UpdateCheck(benchmark::State& state)
{
    UpdateServer fixture;
    Quindel::UpdateManager::UpdateManager manager("", fixture.server.Address(), "windows");
    Bench::BlockTimes times(32);
    for (auto _ : state)
    {
        times.Start();
        manager.AddProduct(kProduct, "1.0.0.29");
        times.Stop();
    }
    if (manager.GetProductInfo(kProduct).mInstaller.GetStatus() != Quindel::UpdateManager::ProductStatus::UpdateNeeded)
        state.SkipWithError("the check did not find the update");
    Report(state, times);
}
BENCHMARK(UpdateCheck)->Unit(benchmark::kMicrosecond);

void BareSessionGet(benchmark::State& state)
{
    UpdateServer fixture;
    Bench::BlockTimes times(32);
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        times.Start();
        Poco::Net::HTTPClientSession session("127.0.0.1", fixture.server.Port());
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, kAnswerPath, Poco::Net::HTTPMessage::HTTP_1_1);
        session.sendRequest(request);
        Poco::Net::HTTPResponse response;
        std::string body;
        Poco::StreamCopier::copyToString(session.receiveResponse(response), body);
        times.Stop();
        bytes = body.size();
    }
    if (bytes == 0)
        state.SkipWithError("no answer");
    Report(state, times);
}
BENCHMARK(BareSessionGet)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
