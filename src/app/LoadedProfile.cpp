#include "LoadedProfile.h"

#include "core/ProfileLayout.h"

namespace pitvault::app {

std::vector<core::GarageSlot>& LoadedProfile::slotsOf(Garage garage) {
    return garage == Garage::MyCars ? m_model.garages.myCarsSlots : m_model.garages.careerSlots;
}

const std::vector<core::GarageSlot>& LoadedProfile::slotsOf(Garage garage) const {
    return garage == Garage::MyCars ? m_model.garages.myCarsSlots : m_model.garages.careerSlots;
}

void LoadedProfile::open(std::string path, files::Bytes image) {
    m_model.garages = core::readGarages(std::span<const std::uint8_t, core::profile::kSize>(image));
    m_model.image = std::move(image);
    m_model.path = std::move(path);
    m_model.dirty = false;
}

}  // namespace pitvault::app
