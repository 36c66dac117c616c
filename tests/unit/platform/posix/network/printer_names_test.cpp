#include "platform/posix/network/printer_names.h"

#include <gtest/gtest.h>

namespace vtx::platform {
namespace {

TEST(PrinterNames, OnlyServerAndQueueFormsAreShares) {
    PrinterShare s;
    ASSERT_TRUE(parse_printer_share("\\\\PRINTSRV\\LASER1", s));
    EXPECT_EQ(s.server, "PRINTSRV");
    EXPECT_EQ(s.queue, "LASER1");
    ASSERT_TRUE(parse_printer_share("//srv/Colour Laser", s)); // POSIX spelling
    EXPECT_EQ(s.queue, "Colour Laser");
    for (const char* bad :
         {"", "LASER1", "\\\\", "\\\\srv", "\\\\srv\\", "\\\\\\q", "\\srv\\q", "\\\\srv\\a\\b"})
        EXPECT_FALSE(parse_printer_share(bad, s)) << bad;
}

TEST(PrinterNames, DeviceUriEncodesWhatUrisCannotHold) {
    EXPECT_EQ(share_device_uri({"PRINTSRV", "LASER1"}), "smb://PRINTSRV/LASER1");
    EXPECT_EQ(share_device_uri({"srv", "Colour Laser #2"}), "smb://srv/Colour%20Laser%20%232");
    EXPECT_EQ(share_device_uri({"srv", "a/b%"}), "smb://srv/a%2Fb%25");
}

TEST(PrinterNames, QueuesServeTheShareByServerAndQueue) {
    PrinterShare laser{"PRINTSRV", "laser"};
    for (const char* uri :
         {"smb://PRINTSRV/laser", "SMB://printsrv/LASER", "smb://printsrv.example.test/laser",
          "smb://EXAMPLE/printsrv/laser", "smb://bob:secret@printsrv:445/laser",
          "smb://printsrv/laser/"})
        EXPECT_TRUE(device_serves_share(uri, laser)) << uri;
    for (const char* uri :
         {"smb://printsrv/laser2", "smb://printsrv2/laser", "smb://other.example.test/laser",
          "ipp://printsrv/laser", "smb://printsrv", "smb://a/printsrv/laser/x", "smb:///laser", ""})
        EXPECT_FALSE(device_serves_share(uri, laser)) << uri;
    // Both names dotted: two DNS names, compared whole.
    EXPECT_FALSE(device_serves_share("smb://printsrv.example.test/laser",
                                     {"printsrv.other.test", "laser"}));
    // What the queue names was encoded in its device.
    EXPECT_TRUE(device_serves_share(share_device_uri({"srv", "Colour Laser #2"}),
                                    {"SRV", "colour laser #2"}));
}

TEST(PrinterNames, QueueNamesCupsAccepts) {
    EXPECT_EQ(queue_base_name({"PRINTSRV", "LASER1"}), "PRINTSRV-LASER1");
    EXPECT_EQ(queue_base_name({"srv", "Colour Laser #2"}), "srv-Colour_Laser__2");
    EXPECT_EQ(queue_base_name({"s@x", "q'\"?"}), "s_x-q___");
    // Long names leave room for a suffix within CUPS's 127 bytes.
    std::string base = queue_base_name({std::string(200, 's'), "q"});
    EXPECT_EQ(base.size(), 120u);
    EXPECT_LE((base + "-999").size(), 127u);
}

TEST(PrinterNames, TakenNamesGetTheNextFreeSuffix) {
    EXPECT_EQ(free_queue_name("SRV-Q", {}), "SRV-Q");
    EXPECT_EQ(free_queue_name("SRV-Q", {"other"}), "SRV-Q");
    // CUPS compares queue names case-blind.
    EXPECT_EQ(free_queue_name("SRV-Q", {"srv-q"}), "SRV-Q-2");
    EXPECT_EQ(free_queue_name("SRV-Q", {"SRV-Q", "SRV-Q-2", "srv-q-3"}), "SRV-Q-4");
}

TEST(PrinterNames, MarkAndDevicesEntryReadBack) {
    EXPECT_EQ(made_by_vtx32_info("\\\\srv\\q"), "VTX32: \\\\srv\\q");
    EXPECT_TRUE(is_made_by_vtx32(made_by_vtx32_info("\\\\srv\\q")));
    EXPECT_FALSE(is_made_by_vtx32("Laser on the second floor"));
    EXPECT_FALSE(is_made_by_vtx32(""));

    std::string queue;
    EXPECT_EQ(devices_entry("SRV-Q-2"), "cups,SRV-Q-2");
    ASSERT_TRUE(queue_of_devices_entry("cups,SRV-Q-2", queue));
    EXPECT_EQ(queue, "SRV-Q-2");
    // The spooler's own entries, and an entry with no queue, name no CUPS queue.
    EXPECT_FALSE(queue_of_devices_entry("winspool,Ne07:", queue));
    EXPECT_FALSE(queue_of_devices_entry("cups,", queue));
    EXPECT_FALSE(queue_of_devices_entry("", queue));
}

} // namespace
} // namespace vtx::platform
