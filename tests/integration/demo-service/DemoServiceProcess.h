#pragma once

#include "ServiceProcess.h"

namespace quorlin {

// The real quorlin-demo-service on a free loopback port, with a request log and the demo
// library; stopped on destruction.
class DemoServiceProcess : public ServiceProcess
{
  public:
    DemoServiceProcess() : ServiceProcess(DEMO_SERVICE_BINARY, {"--library", DEMO_LIBRARY}) {}
};

} // namespace quorlin
