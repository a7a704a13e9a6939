include(${dir}/store_pending.cmake)

# Nothing reached the disk, so the store must still hold the payment.
expect_one_pending("the payment was finished with the store though it never reached the disk")

# The next start, without the fault: the payment arrives again and is paid, then finished.
launch_again(after-the-disk-came-back)
