#pragma once

// One installable service of the platform layer: the real one, made on first
// use, or one put in its place (a test double, or the widget layer's own).

#include <memory>
#include <utility>

template <typename Service>
class InstalledService {
public:
    using Maker = std::unique_ptr<Service> (*)();

    explicit constexpr InstalledService(Maker makeDefault) : mMakeDefault(makeDefault) {}

    Service& Get()
    {
        if (!mService)
            mService = mMakeDefault();
        return *mService;
    }

    // Null puts the default back (made again on next use); returns the one
    // installed before.
    std::unique_ptr<Service> Install(std::unique_ptr<Service> service)
    {
        return std::exchange(mService, std::move(service));
    }

private:
    Maker mMakeDefault;
    std::unique_ptr<Service> mService;
};
