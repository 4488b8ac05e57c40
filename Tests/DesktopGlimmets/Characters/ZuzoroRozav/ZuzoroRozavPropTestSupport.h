#pragma once

// The Zuzoro Rozav creatures' props in a world-object coordinator over fake screens, a recording host and
// scripted draws, around the creatures' real models on fake hosts.

#include "Characters/ZuzoroRozav/AmeModel.h"
#include "Characters/ZuzoroRozav/DizuModel.h"
#include "Characters/ZuzoroRozav/FoodTeaGyozaAndPaperSlipFamily.h"
#include "Characters/ZuzoroRozav/PuddleAndLeafFamily.h"
#include "Characters/ZuzoroRozav/ZadiModel.h"
#include "Characters/ZuzoroRozav/ZiraModel.h"
#include "Characters/ZuzoroRozav/ZireduvModel.h"

#include "../../Runtime/WorldObjects/WorldObjectCoordinatorTestSupport.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace glimmets::testsupport {

// One display frame at 60 Hz.
inline constexpr double frameTime = 1.0 / 60;

// A fake host around a real model: the coordinator sees the model, the test steps it.
template <class Model>
class ModelParticipant final : public FakeParticipant {
public:
    ModelParticipant(std::string storeId, DesktopRect frame, std::unique_ptr<Model> model)
        : FakeParticipant(std::move(storeId), frame), model_(std::move(model)) {}

    GlimmetBehavior& behavior() const override { return *model_; }
    Model& real() const { return *model_; }
    // One step of the model; the panel moves by what it asks for.
    void step(double deltaTime) {
        const DesktopPoint moved = model_->step(deltaTime);
        frame.x += moved.x;
        frame.y += moved.y;
    }

private:
    std::unique_ptr<Model> model_;
};

// A model of the species whose beats refuse while `refuses` is set, though it walks with Stand Still
// off: the beats a prop starts ask the model itself whether it may move on the ground.
template <class Model>
class RefusingModel final : public Model {
public:
    using Model::Model;
    bool refuses = false;
    bool wantsGroundMotion() const override { return !refuses && Model::wantsGroundMotion(); }
};

inline bool registerRefusingModels() {
    namespace C = ZuzoroRozavWorldObjectKeys;
    namespace M = GlimmetWorldObjectModelClasses;
    static const bool registered =
        M::registerClass<RefusingModel<AmeModel>>(C::ame) && M::registerClass<RefusingModel<ZiraModel>>(C::zira);
    return registered;
}

struct ZuzoroRozavDesk {
    WorldObjectWorld world;
    std::shared_ptr<PuddleAndLeafFamily> puddles;
    std::shared_ptr<FoodTeaGyozaAndPaperSlipFamily> meals;

    explicit ZuzoroRozavDesk(GlimmetPuddleAndLeafRecords puddleRecords = {},
                             GlimmetFoodTeaGyozaAndPaperSlipRecords mealRecords = {})
        : puddles(std::make_shared<PuddleAndLeafFamily>(puddleRecords)),
          meals(std::make_shared<FoodTeaGyozaAndPaperSlipFamily>(mealRecords)) {
        registerRefusingModels();
        world.coordinator->setFamily(ZuzoroRozavWorldObjectKeys::puddleAndLeaf, puddles);
        world.coordinator->setFamily(ZuzoroRozavWorldObjectKeys::foodTeaGyozaAndPaperSlip, meals);
    }

    GlimmetWorldObjectCoordinator& coordinator() { return *world.coordinator; }

    // A creature of the model's species facing the given way, idle; its own draws are all 0.5.
    template <class Model>
    ModelParticipant<Model>& creature(const std::string& id, DesktopRect frame, double facing) {
        using Tuning = std::remove_cvref_t<decltype(std::declval<Model&>().tuning())>;
        auto model = std::make_unique<Model>(Tuning(), facing, nullptr, [] { return 0.5; });
        auto made = std::make_shared<ModelParticipant<Model>>(id, frame, std::move(model));
        made->window = world.creatures.size() + 1;
        world.creatures.push_back(made);
        return *made;
    }
    // The same, set walking the way it faces.
    template <class Model>
    ModelParticipant<Model>& walker(const std::string& id, DesktopRect frame, double facing) {
        ModelParticipant<Model>& made = creature<Model>(id, frame, facing);
        made.real().beginOrContinueWorldObjectApproach(facing);
        return made;
    }

    // A prop of the owner's put straight into the store.
    int put(GlimmetWorldObjectKind kind, const FakeParticipant& owner, DesktopRect frame, DesktopVector velocity = {},
            double life = 90) {
        const int id = coordinator().storeObject(kind, owner.positionStoreId(), GlimmetWorldObjectOrigin::user, frame,
                                                 velocity, life, 0);
        coordinator().syncHost(owner);
        return id;
    }
    const GlimmetWorldObject* first(const FakeParticipant& owner, GlimmetWorldObjectKind kind) {
        for (const GlimmetWorldObject* o : coordinator().objectsOwnedBy(owner.positionStoreId())) {
            if (o->kind() == kind) return o;
        }
        return nullptr;
    }
    bool place(GlimmetWorldObjectKind kind, FakeParticipant& creature,
               std::optional<DesktopPoint> at = std::nullopt) {
        return coordinator().place(kind, creature, GlimmetWorldObjectOrigin::user, at);
    }
};

// A rectangle of the size centred at x, standing on `bottom`.
inline DesktopRect standing(double centreX, double bottom, DesktopSize size) {
    return {centreX - size.width / 2, bottom, size.width, size.height};
}

}  // namespace glimmets::testsupport
